const same = (a, b) => a.name === b.name && a.latex === b.latex

// The list without one favourite, found by name and formula: the
// occurrence-th record equal to it, or the last one when the list holds fewer
// (another instance may have deleted one already). Returns the list itself
// when it holds no such record.
export function withoutFavorite(list, entry, occurrence) {
  const positions = list.flatMap((record, index) => (same(record, entry) ? [index] : []))
  if (positions.length === 0) return list
  const at = positions[Math.min(occurrence, positions.length - 1)]
  return list.filter((_, index) => index !== at)
}

// How many records equal to list[index] stand before it.
export function occurrenceOf(list, index) {
  return list.slice(0, index).filter((record) => same(record, list[index])).length
}

// The list without the record at `index`, as a new list: replacing the
// store's list is one change to watch, where taking one record out of a long
// list in place moves every record after it, one change each.
export function listWithout(list, index) {
  return [...list.slice(0, index), ...list.slice(index + 1)]
}
