// A math field blinks its caret wherever its selection is, focused or not,
// and shows it only when focused. A read-only field is never focused, yet its
// blink runs on: with a palette's hundreds of fields that is a style update
// in nearly every frame, which keeps the page busy and makes clicks wait.
const RULE = '.ML__caret::after, .ML__text-caret::after, .ML__latex-caret::after { animation: none; }'
let still = null

/** Stops the hidden caret's blink in a read-only field (the element, or the
 * component that wraps it). */
export function stillCaret(field) {
  const root = (field?.$el ?? field)?.shadowRoot
  if (!root?.adoptedStyleSheets) return
  if (!still) {
    still = new CSSStyleSheet()
    still.replaceSync(RULE)
  }
  if (!root.adoptedStyleSheets.includes(still)) root.adoptedStyleSheets = [...root.adoptedStyleSheets, still]
}
