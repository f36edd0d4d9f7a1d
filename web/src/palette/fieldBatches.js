import { whenIdle } from '../idle/idleQueue.js'

// Read-only math fields are slow to create, so a palette that shows many
// makes them a few per idle slot: how many of its fields, counted in order,
// exist after each slot. The last count is all of them. The symbol buttons'
// components are made the same way.
export const FIELDS_PER_SLOT = 8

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

/** Queues the batches of the fields in `lists`: `live` counts the fields
 * made so far, one batch more per idle slot, never fewer than it holds. */
export function queueFieldBatches(live, lists) {
  for (const end of batchEnds(countAll(lists))) {
    whenIdle(() => {
      live.value = Math.max(live.value, end)
    })
  }
}
