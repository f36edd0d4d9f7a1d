// Sets (never toggles) the text colour of the field's selection; the field
// may be the math-field element or its Vue wrapper.
export function applyTextColor(field, color) {
  field.executeCommand(['applyStyle', { color }])
}
