// The page's zoom for a device pixel ratio, as the style text of `zoom`:
// the layout's sizes are meant as screen pixels.
export function pageZoom(ratio) {
  return String(1 / (ratio || 1))
}
