// The greyed result's colour: the engine's legible one for the grey and
// the background the field is drawn with.
function hexOf(cssColour) {
  const channels = cssColour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
  return `#${channels.map((c) => Math.round(c).toString(16).padStart(2, '0')).join('')}`;
}

// legibleColour({ foreground, background }) gives the colour to draw it in.
export function keepGreyedTextLegible(field, legibleColour) {
  field.style.color = '';
  const drawn = getComputedStyle(field);
  const colour = legibleColour({ foreground: hexOf(drawn.color), background: hexOf(drawn.backgroundColor) });
  field.style.color = colour;
  return colour;
}
