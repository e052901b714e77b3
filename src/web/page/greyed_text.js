// The greyed result's colour: the engine's legible one for the system's
// grey on the face the field is drawn on, in each of the stylesheet's
// palettes, so that the field keeps it when the system turns dark or
// light and on paper, which takes the light one.  Worked out when the page
// is built, from the stylesheet's own colours, and written into it.
const PALETTES = ['light', 'dark'];

// valueOf(name) gives the stylesheet's value of a custom property;
// legibleColour({ foreground, background }) the colour to draw it in.
// The properties that carry it, by name.
export function greyedInks(valueOf, legibleColour) {
  const inks = {};
  for (const palette of PALETTES) {
    const colour = legibleColour({
      foreground: valueOf(`--${palette}-grey-text`),
      background: valueOf(`--${palette}-face`),
    });
    // "" for a colour the engine cannot read: the system's grey stays.
    if (colour) inks[`--${palette}-greyed-ink`] = colour;
  }
  return inks;
}
