// Where each row of a long list stands, so that only the rows near the
// visible part are drawn while the list keeps its full height. Rows are
// mostly of one height (a one-line name over a preview of fixed size); a row
// that has been drawn and measured keeps its own height, remembered by its
// entry, so that a deletion shifts the heights with the entries after it.
//
//   const heights = rowHeights(113)
//   const layout = layOut(entries, heights, 10)
//   const { start, end } = drawnRange(layout, scrollTop, 400, 400)
//   // rows start..end-1 between a padding of layout.top[start] above
//   // and layout.top[n] - layout.top[end] below

/**
 * Heights of rows by entry: measured ones, and for the rest an estimate,
 * the height measured most often so far (until then the one given).
 */
export function rowHeights(estimate) {
  const measured = new WeakMap()
  const counts = new Map()
  let guess = estimate
  // The most frequent height; a tie keeps the estimate as it is.
  const mostFrequent = () => {
    let best = guess
    for (const [height, count] of counts) if (count > (counts.get(best) ?? 0)) best = height
    return best
  }
  return {
    of: (entry) => measured.get(entry) ?? guess,
    /** Records a drawn row's height; whether the layout changed by it. */
    measure(entry, height) {
      if (!(height > 0)) return false // not displayed
      const before = measured.get(entry)
      if (before === height) return false
      measured.set(entry, height)
      counts.set(height, (counts.get(height) ?? 0) + 1)
      if (before !== undefined) counts.set(before, counts.get(before) - 1)
      const was = guess
      guess = mostFrequent()
      return guess !== was || (before ?? was) !== height
    },
  }
}

/**
 * The top of each row, `gap` pixels between rows: top[i] for row i, and
 * top[n] one gap past the end of the last row.
 */
export function layOut(entries, heights, gap) {
  const top = new Float64Array(entries.length + 1)
  for (let i = 0; i < entries.length; i++) top[i + 1] = top[i] + heights.of(entries[i]) + gap
  return { top, gap, count: entries.length }
}

/** The list's full height. */
export function totalHeight({ top, gap, count }) {
  return count ? top[count] - gap : 0
}

// The first of top[0..n] above y (or at it, with `orAt`); n + 1 if none.
function firstPast(top, n, y, orAt) {
  let low = 0
  let high = n + 1
  while (low < high) {
    const middle = (low + high) >> 1
    if (top[middle] > y || (orAt && top[middle] === y)) high = middle
    else low = middle + 1
  }
  return low
}

/**
 * The rows to draw for a view of `height` pixels scrolled to `scrollTop`,
 * with `ahead` pixels more above and below: rows start to end - 1, each
 * reaching into that stretch with itself or the gap after it.
 */
export function drawnRange(layout, scrollTop, height, ahead) {
  const { top, count } = layout
  // Past the end (the list just got shorter): the view shows the end.
  const at = Math.min(scrollTop, Math.max(0, totalHeight(layout) - height))
  const from = Math.max(0, at - ahead)
  const to = at + height + ahead
  const start = Math.min(count, Math.max(0, firstPast(top, count, from, false) - 1))
  const end = Math.max(start, Math.min(count, firstPast(top, count, to, true)))
  return { start, end }
}

/**
 * Where to scroll so that row `index` stays where it was on screen after
 * the layout changed from `before` to `after`.
 */
export function keptScrollTop(before, after, index, scrollTop) {
  if (index >= after.count || index >= before.count) return scrollTop
  return Math.max(0, scrollTop + after.top[index] - before.top[index])
}
