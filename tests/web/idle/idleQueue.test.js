// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'

// A fresh queue per test: the module keeps its queue.
let whenIdle, startIdleWork, idleSlot, holdIdleWork, CLICK_PAUSE_MS
beforeEach(async () => {
  vi.useFakeTimers()
  vi.resetModules()
  ;({ whenIdle, startIdleWork, idleSlot, holdIdleWork, CLICK_PAUSE_MS } =
    await import('../../../web/src/idle/idleQueue.js'))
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
const pointer = (type, { id = 1, buttons = 0 } = {}) => {
  const event = new MouseEvent(type, { bubbles: true, buttons })
  Object.defineProperty(event, 'pointerId', { value: id })
  document.body.dispatchEvent(event)
}

test.each([
  ['a queued task', queued],
  ['a single idle slot, which needs no start', slot],
])('a click holds %s back for a moment', (_, queue) => {
  const ran = []
  queue(() => ran.push('a'))
  pointer('click')
  vi.advanceTimersByTime(CLICK_PAUSE_MS - 1)
  expect(ran).toEqual([])
  vi.advanceTimersByTime(1)
  expect(ran).toEqual(['a'])
})

// However long the press: the element under the pointer stays until its
// click has landed.
test.each([
  ['pointerup', 'a queued task', queued],
  ['pointercancel', 'a queued task', queued],
  ['pointerup', 'a single idle slot', slot],
])('a press holds %s back until its %s and a moment after', (end, _, queue) => {
  const ran = []
  queue(() => ran.push('a'))
  pointer('pointerdown')
  vi.advanceTimersByTime(5000)
  expect(ran).toEqual([])
  pointer(end)
  vi.advanceTimersByTime(CLICK_PAUSE_MS - 1)
  expect(ran).toEqual([])
  vi.advanceTimersByTime(1)
  expect(ran).toEqual(['a'])
})

test('two pointers down: the hold ends with the last one', () => {
  const ran = []
  queued(() => ran.push('a'))
  pointer('pointerdown', { id: 1 })
  pointer('pointerdown', { id: 2 })
  pointer('pointerup', { id: 1 })
  vi.advanceTimersByTime(5000)
  expect(ran).toEqual([])
  pointer('pointerup', { id: 2 })
  vi.advanceTimersByTime(CLICK_PAUSE_MS)
  expect(ran).toEqual(['a'])
})

test('a release the page did not see ends the hold at the next move without a button', () => {
  const ran = []
  queued(() => ran.push('a'))
  pointer('pointerdown')
  pointer('pointermove', { buttons: 1 }) // still pressed
  vi.advanceTimersByTime(5000)
  expect(ran).toEqual([])
  pointer('pointermove')
  vi.advanceTimersByTime(CLICK_PAUSE_MS)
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
