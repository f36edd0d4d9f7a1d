// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'

// A fresh queue per test: the module keeps its queue.
let whenIdle, startIdleWork, CLICK_PAUSE_MS
beforeEach(async () => {
  vi.useFakeTimers()
  vi.resetModules()
  ;({ whenIdle, startIdleWork, CLICK_PAUSE_MS } = await import('../../../web/src/palette/idleQueue.js'))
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

test('a click holds the next task back for a moment', () => {
  const ran = []
  startIdleWork()
  whenIdle(() => ran.push('a'))
  document.body.dispatchEvent(new MouseEvent('click', { bubbles: true }))
  vi.advanceTimersByTime(CLICK_PAUSE_MS - 1)
  expect(ran).toEqual([])
  vi.advanceTimersByTime(1)
  expect(ran).toEqual(['a'])
})
