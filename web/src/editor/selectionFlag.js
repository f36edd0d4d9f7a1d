// True while the field's first selection range has two different ends; a
// collapsed caret is no selection.
export function selectionFlag(field) {
  const ranges = field?.selection?.ranges
  if (!Array.isArray(ranges) || ranges.length === 0) return false
  const [start, end] = ranges[0]
  return start !== end
}
