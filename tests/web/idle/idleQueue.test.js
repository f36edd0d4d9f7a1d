// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'

// A fresh queue per test: the module keeps its queue.
let whenIdle, startIdleWork, idleSlot, holdIdleWork, CLICK_PAUSE_MS
beforeEach(async () => {
  vi.useFakeTimers()
  vi.resetModules()
  ;({ whenIdle, startIdleWork, idleSlot, holdIdleWork, CLICK_PAUSE_MS } = await import('../../../web/src/idle/idleQueue.js'))
})
afterEach(() => vi.useRealTimers())

test('tasks wait for the start, then run one per idle slot, in the order queued', () => {
  const ran = []
  whenIdle(() => ran.push('a'))
  whenIdle(() => ran.push('b'))
  vi.runAllTimers()
  expect(ran).toEqual([])
  startIdleWork()
  vi.advanceTimersToNextTimer()
  expect(ran).toEqual(['a'])
  vi.advanceTimersToNextTimer()
  expect(ran).toEqual(['a', 'b'])
})

const queued = (work) => (startIdleWork(), whenIdle(work))
const slot = (work) => idleSlot(work)
test.each([
  ['click', 'a queued task', queued],
  ['click', 'a single idle slot, which needs no start', slot],
  ['pointerdown', 'a queued task', queued],
  ['pointerdown', 'a single idle slot, which needs no start', slot],
])('a %s holds %s back for a moment', (type, _, queue) => {
  const ran = []
  queue(() => ran.push('a'))
  document.body.dispatchEvent(new MouseEvent(type, { bubbles: true }))
  vi.advanceTimersByTime(CLICK_PAUSE_MS - 1)
  expect(ran).toEqual([])
  vi.advanceTimersByTime(1)
  expect(ran).toEqual(['a'])
})

test('holds keep queued tasks and single slots back until every hold is released', () => {
  const ran = []
  const first = holdIdleWork()
  const second = holdIdleWork()
  startIdleWork()
  whenIdle(() => ran.push('queued'))
  idleSlot(() => ran.push('slot'))
  vi.runAllTimers()
  first()
  first() // a second release of the same hold changes nothing
  vi.runAllTimers()
  expect(ran).toEqual([])
  second()
  vi.runAllTimers()
  expect(ran.sort()).toEqual(['queued', 'slot'])
})
