import { afterEach, beforeEach, expect, test, vi } from 'vitest'

// A fresh queue per test: the module keeps its queue.
let whenIdle, startIdleWork
beforeEach(async () => {
  vi.useFakeTimers()
  vi.resetModules()
  ;({ whenIdle, startIdleWork } = await import('../../../web/src/palette/idleQueue.js'))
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
