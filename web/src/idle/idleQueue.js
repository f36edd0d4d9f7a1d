// Work the page wants done, but only once it is up: tasks wait until
// startIdleWork() is called (when the editor shows its formula), then run one
// per idle slot, in the order queued. Whatever still has to be drawn first
// (a palette waiting for its data file) holds all idle work back until it
// has drawn; so do single idle slots.
//
//   whenIdle(() => build())
//   startIdleWork()   // the page is up: work through the queue
//   const release = holdIdleWork()
//   await draw(); release()
//
// WebKitGTK lacks requestIdleCallback; a short timer stands in, which leaves
// the page a frame between two tasks. A pressed pointer holds the queue
// back until it is released, so that no task replaces the element under it
// before its click lands; the end of a press and a click hold it a moment
// more, so that the click does not wait behind new work and what it opens is
// drawn before the next task runs.

export const CLICK_PAUSE_MS = 300

const queue = []
let started = false
let scheduled = false
let pausedUntil = 0
let holds = 0
const held = []

const pause = () => {
  pausedUntil = Date.now() + CLICK_PAUSE_MS
}

// The pointers that are down, and the hold they keep while any is.
const pressed = new Set()
let pressHold = null

function pressStarts({ pointerId }) {
  pressed.add(pointerId)
  pressHold ??= holdIdleWork()
  pause()
}

function pressEnds({ pointerId }) {
  pressed.delete(pointerId)
  pause()
  if (pressed.size) return
  pressHold?.()
  pressHold = null
}

const listeners = {
  pointerdown: pressStarts,
  pointerup: pressEnds,
  pointercancel: pressEnds,
  // A pointer that moves with no button down was released where the page
  // could not see it (a menu of the system's held the pointer).
  pointermove: (event) => {
    if (event.buttons === 0 && pressed.has(event.pointerId)) pressEnds(event)
  },
  click: pause,
}
for (const [type, listener] of Object.entries(listeners)) {
  globalThis.addEventListener?.(type, listener, true)
}

const nextSlot =
  typeof requestIdleCallback === 'function'
    ? (run) => requestIdleCallback(run, { timeout: 1000 })
    : (run) => setTimeout(run, 20)

// Runs the work in the next idle slot that no click or hold keeps back.
export function idleSlot(work) {
  nextSlot(function run() {
    const pause = pausedUntil - Date.now()
    if (holds) held.push(run)
    else if (pause > 0) setTimeout(run, pause)
    else work()
  })
}

/** Keeps idle work back until the returned release is called (once or more). */
export function holdIdleWork() {
  holds++
  let released = false
  return () => {
    if (released) return
    released = true
    if (--holds === 0) held.splice(0).forEach(nextSlot)
  }
}

function runOne() {
  scheduled = false
  queue.shift()?.()
  schedule()
}

function schedule() {
  if (!started || scheduled || !queue.length) return
  scheduled = true
  idleSlot(runOne)
}

export function startIdleWork() {
  started = true
  schedule()
}

export function whenIdle(work) {
  queue.push(work)
  schedule()
}
