// The factor that fits a w x h preview into a W x H box: previews only
// shrink, keeping their proportions.
export function fitFactor(w, h, W, H) {
  return Math.min(W / w, H / h, 1)
}

// Shrinks a laid-out holder about its centre until its content fits W x H.
// Measured on the next animation frame, by its layout size, so a scale left
// by an earlier fit does not count; a holder not displayed keeps scale 1.
export function fitPreview(element, W, H) {
  if (!element) return
  requestAnimationFrame(() => {
    const w = element.offsetWidth || element.scrollWidth || 1
    const h = element.offsetHeight || element.scrollHeight || 1
    element.style.transform = `scale(${fitFactor(w, h, W, H)})`
  })
}
