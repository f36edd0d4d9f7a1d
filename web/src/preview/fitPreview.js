// Shrinks a preview holder so that its picture fits a box of width x height
// CSS pixels. Only the holder's transform records a fit, so fitting again
// measures the content afresh: the layout size (offsetWidth/Height) ignores
// the scale an earlier fit left.
//
//   import { fitPreview } from './preview/fitPreview.js'
//   holder.innerHTML = staticMarkup(latex)
//   await nextTick()
//   fitPreview(holder, 390, 85)                       // sets scale(f) on the holder
//   fitPreview(label, 40, 20, (f) => (scale.value = f)) // or hands f to the caller

/**
 * The factor that fits a w x h picture into width x height: never above 1,
 * proportions kept.
 */
export function fitFactor(w, h, width, height) {
  return Math.min(width / w, height / h, 1)
}

// A holder that is not displayed has no size; it then counts as 1 x 1, which
// leaves it at its natural size.
function measure(element) {
  const side = (layout, scroll) => layout || scroll || 1
  return [side(element.offsetWidth, element.scrollWidth), side(element.offsetHeight, element.scrollHeight)]
}

function scaleElement(element, factor) {
  element.style.transform = `scale(${factor})`
}

// Fits asked for before a frame run together in it: every holder is measured
// before any is scaled, so the page is laid out once for all of them rather
// than once per holder.
let pending = []

function runFits() {
  const fits = pending
  pending = []
  const factors = fits.map(({ element, width, height }) => fitFactor(...measure(element), width, height))
  fits.forEach(({ apply }, k) => apply(factors[k]))
}

/**
 * Measures the holder on the next animation frame, once it is laid out with
 * what was just put into it, and applies the factor: by default as the
 * holder's transform, about its centre; with `apply`, by handing the factor
 * over instead. Without an element it does nothing.
 * @param {HTMLElement | null | undefined} element
 * @param {number} width
 * @param {number} height
 * @param {(factor: number) => void} [apply]
 */
export function fitPreview(element, width, height, apply = (factor) => scaleElement(element, factor)) {
  if (!element) return
  if (!pending.length) requestAnimationFrame(runFits)
  pending.push({ element, width, height, apply })
}
