import { ref } from 'vue'
import { whenIdle } from './idleQueue.js'

// A flag for something costly to make that nobody needs at start-up (a
// popover the user has not opened yet): true from an idle slot on, or from
// make() if that is called first.
export function madeWhenIdle() {
  const made = ref(false)
  const make = () => {
    made.value = true
  }
  whenIdle(make)
  return { made, make }
}
