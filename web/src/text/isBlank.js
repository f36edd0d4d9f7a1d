// Blank means nothing but white space, as String.prototype.trim sees it
// (Unicode spaces and the byte-order mark included).
export function isBlank(text) {
  return typeof text !== 'string' || text.trim() === ''
}
