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
// the page a frame between two tasks. A press or a click holds the queue
// back for a moment, so that the click does not wait behind new work and
// what it opens is drawn before the next task runs.

export const CLICK_PAUSE_MS = 300

const queue = []
let started = false
let scheduled = false
let pausedUntil = 0
let holds = 0
const held = []

for (const type of ['pointerdown', 'click']) {
  globalThis.addEventListener?.(
    type,
    () => {
      pausedUntil = Date.now() + CLICK_PAUSE_MS
    },
    true,
  )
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
