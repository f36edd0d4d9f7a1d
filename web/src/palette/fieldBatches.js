import { FIELDS_PER_SLOT } from '../staging.js'

// Read-only math fields are slow to create, so a palette that shows many
// makes them a few per idle slot: how many of its fields, counted in order,
// exist after each slot. The last count is all of them. The symbol buttons'
// components are made the same way.

export function batchEnds(total, perSlot = FIELDS_PER_SLOT) {
  const ends = []
  for (let end = perSlot; end < total; end += perSlot) ends.push(end)
  ends.push(total)
  return ends
}

export function countAll(lists) {
  return lists.reduce((sum, list) => sum + list.length, 0)
}

/** Where each list's entries start when the lists are counted as one. */
export function listStarts(lists) {
  const starts = []
  let next = 0
  for (const list of lists) {
    starts.push(next)
    next += list.length
  }
  return starts
}
