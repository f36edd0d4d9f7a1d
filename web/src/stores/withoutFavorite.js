const same = (a, b) => a.name === b.name && a.latex === b.latex

// The list without one favourite, found by name and formula: the
// occurrence-th record equal to it, or the last one when the list holds fewer
// (another instance may have deleted one already). Returns the list itself
// when it holds no such record.
export function withoutFavorite(list, entry, occurrence) {
  let at = -1
  for (let index = 0, seen = 0; index < list.length && seen <= occurrence; index++) {
    if (!same(list[index], entry)) continue
    at = index
    seen++
  }
  return at < 0 ? list : listWithout(list, at)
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
