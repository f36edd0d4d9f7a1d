// Work the page wants done but not before it is up: each task runs in a slot
// of its own when the page is idle, one after another in the order queued.
// A task asked for early (`now`) runs at once and leaves the queue.
//
//   const task = whenIdle(() => build())
//   task.now()   // the user needs it before its turn
//
// WebKitGTK may lack requestIdleCallback; a short timer then stands in.

const queue = []
let scheduled = false

const nextSlot =
  typeof requestIdleCallback === 'function'
    ? (run) => requestIdleCallback(run, { timeout: 1000 })
    : (run) => setTimeout(run, 16)

function runOne() {
  scheduled = false
  const task = queue.shift()
  task?.run()
  schedule()
}

function schedule() {
  if (scheduled || !queue.length) return
  scheduled = true
  nextSlot(runOne)
}

export function whenIdle(work) {
  let done = false
  const task = {
    run() {
      if (done) return
      done = true
      work()
    },
    now() {
      const at = queue.indexOf(task)
      if (at >= 0) queue.splice(at, 1)
      task.run()
    },
  }
  queue.push(task)
  schedule()
  return task
}
