// The greyed result's colour: the engine's legible one for the system's
// grey on the face the field is drawn on, in each of the stylesheet's
// palettes, so that the field keeps it when the system turns dark or
// light and on paper, which takes the light one.
const PALETTES = ['light', 'dark'];

// legibleColour({ foreground, background }) gives the colour to draw it in.
// Returns the colour the field is drawn in now.
export function keepGreyedTextLegible(field, legibleColour) {
  const root = field.ownerDocument.documentElement;
  const style = getComputedStyle(root);
  for (const palette of PALETTES) {
    const colour = legibleColour({
      foreground: style.getPropertyValue(`--${palette}-grey-text`).trim(),
      background: style.getPropertyValue(`--${palette}-face`).trim(),
    });
    // "" for a colour the engine cannot read: the system's grey stays.
    if (colour) root.style.setProperty(`--${palette}-greyed-ink`, colour);
  }
  return getComputedStyle(field).color;
}
