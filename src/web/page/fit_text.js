// The largest font size, from the full one down to 1 pixel, at which
// `fits()` holds for the element as the browser lays it out; 1 when none
// does.  Tried from the top: a width that is not monotone in the size
// still gives the largest size that fits.
export function fitFontSize(element, fullSize, fits) {
  for (let size = fullSize; size >= 1; size -= 1) {
    element.style.fontSize = `${size}px`;
    if (fits()) return size;
  }
  element.style.fontSize = '1px';
  return 1;
}

// Nothing of the text cut off at either side or the bottom.
export function contentFitsBox(element) {
  return element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight;
}
