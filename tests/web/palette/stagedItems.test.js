// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'

// A fresh idle queue per test: the module keeps its queue.
let stagedItems, startIdleWork
beforeEach(async () => {
  vi.useFakeTimers()
  vi.resetModules()
  ;({ startIdleWork } = await import('../../../web/src/idle/idleQueue.js'))
  ;({ stagedItems } = await import('../../../web/src/palette/stagedItems.js'))
})
afterEach(() => vi.useRealTimers())

// After each idle slot: how many items are made and how many live.
function slots(items, total) {
  const counts = (test) => Array.from({ length: total }, (_, i) => i).filter(test).length
  const seen = [[counts(items.made), counts(items.live)]]
  startIdleWork()
  for (let k = 0; k < 12; k++) {
    vi.advanceTimersToNextTimer()
    seen.push([counts(items.made), counts(items.live)])
  }
  return seen
}

test.each([
  // 20 items in lists of 12 and 8, 8 per slot: made batch by batch, then live.
  {
    together: false,
    steps: [
      [0, 0],
      [8, 0],
      [16, 0],
      [20, 0],
      [20, 8],
      [20, 16],
      [20, 20],
      [20, 20],
    ],
  },
  // Made and live in the same slot.
  {
    together: true,
    steps: [
      [0, 0],
      [8, 8],
      [16, 16],
      [20, 20],
      [20, 20],
    ],
  },
])('items staged with together $together', ({ together, steps }) => {
  const items = stagedItems()
  items.stage([Array(12).fill('a'), Array(8).fill('b')], { together })
  expect(slots(items, 20).slice(0, steps.length)).toEqual(steps)
})

test('made all at once, the fields follow in their slots; all() makes every one live', () => {
  const items = stagedItems()
  items.stage([Array(20).fill('a')], { together: true })
  items.makeAll()
  expect(slots(items, 20).slice(0, 3)).toEqual([
    [20, 0],
    [20, 8],
    [20, 16],
  ])
  items.all()
  expect(items.live(19)).toBe(true)
})

test('nothing is made before the editor is up', () => {
  const items = stagedItems()
  items.stage([Array(3).fill('a')])
  vi.runAllTimers()
  expect(items.made(0)).toBe(false)
})
