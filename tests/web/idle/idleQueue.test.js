// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'

// A fresh queue per test: the module keeps its queue.
let whenIdle, startIdleWork, idleSlot, CLICK_PAUSE_MS
beforeEach(async () => {
  vi.useFakeTimers()
  vi.resetModules()
  ;({ whenIdle, startIdleWork, idleSlot, CLICK_PAUSE_MS } = await import('../../../web/src/idle/idleQueue.js'))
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

test.each([
  ['a queued task', (work) => (startIdleWork(), whenIdle(work))],
  ['a single idle slot, which needs no start', (work) => idleSlot(work)],
])('a click holds %s back for a moment', (_, queue) => {
  const ran = []
  queue(() => ran.push('a'))
  document.body.dispatchEvent(new MouseEvent('click', { bubbles: true }))
  vi.advanceTimersByTime(CLICK_PAUSE_MS - 1)
  expect(ran).toEqual([])
  vi.advanceTimersByTime(1)
  expect(ran).toEqual(['a'])
})
