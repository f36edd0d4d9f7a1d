// Work the page wants done, but only once it is up: tasks wait until
// startIdleWork() is called (when the editor shows its formula), then run one
// per idle slot, in the order queued.
//
//   whenIdle(() => build())
//   startIdleWork()   // the page is up: work through the queue
//
// WebKitGTK lacks requestIdleCallback; a short timer stands in, which leaves
// the page a frame between two tasks.

const queue = []
let started = false
let scheduled = false

const nextSlot =
  typeof requestIdleCallback === 'function'
    ? (run) => requestIdleCallback(run, { timeout: 1000 })
    : (run) => setTimeout(run, 20)

function runOne() {
  scheduled = false
  queue.shift()?.()
  schedule()
}

function schedule() {
  if (!started || scheduled || !queue.length) return
  scheduled = true
  nextSlot(runOne)
}

export function startIdleWork() {
  started = true
  schedule()
}

export function whenIdle(work) {
  queue.push(work)
  schedule()
}
