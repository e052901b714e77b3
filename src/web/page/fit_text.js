// A length in the window's design pixels (the stylesheet's --u), which
// are CSS pixels but where the window is drawn larger.
export const designPx = (n) => `calc(${n} * var(--u, 1px))`;

// The largest font size, from the full one down by `step` to 1 design
// pixel, at which `fits()` holds for the element as the browser lays it
// out; 1 when none does.  Tried from the top: a width that is not monotone
// in the size still gives the largest size that fits.
export function fitFontSize(element, fullSize, fits, step = 1) {
  for (let size = fullSize; size >= 1; size -= step) {
    element.style.fontSize = designPx(size);
    if (fits()) return size;
  }
  element.style.fontSize = designPx(1);
  return 1;
}

// Nothing of the text cut off at either side or the bottom.
export function contentFitsBox(element) {
  return element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight;
}
