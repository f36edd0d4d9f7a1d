import { ref } from 'vue'
import { whenIdle } from '../idle/idleQueue.js'
import { batchEnds, countAll } from './fieldBatches.js'

// The items of a palette (its tiles, its buttons), counted in order across
// its lists, pass two stages once the editor is up, a batch per idle slot:
// made (the item's component exists; before, a picture of it or nothing)
// and live (it shows its read-only field; before, a picture of the formula).
export function stagedItems() {
  const madeCount = ref(0)
  const liveCount = ref(0)
  const rise = (count, end) => {
    count.value = Math.max(count.value, end)
  }
  return {
    made: (index) => index < madeCount.value,
    live: (index) => index < liveCount.value,
    /** Queues the items of `lists`: every batch made, then every batch
     * live; `together`: each batch made and live in one slot. */
    stage(lists, { together = false } = {}) {
      const ends = batchEnds(countAll(lists))
      if (!together) ends.forEach((end) => whenIdle(() => rise(madeCount, end)))
      ends.forEach((end) =>
        whenIdle(() => {
          rise(madeCount, end)
          rise(liveCount, end)
        }),
      )
    },
    /** Every item made now, the fields following in their slots. */
    makeAll() {
      madeCount.value = Infinity
    },
    /** Every item made and live now. */
    all() {
      madeCount.value = Infinity
      liveCount.value = Infinity
    },
  }
}
