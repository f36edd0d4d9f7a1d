import { onMounted } from 'vue'
import { holdIdleWork } from './idleQueue.js'

// For a component that draws from something it must wait for (a data file):
// runs `draw` once the component is mounted, and keeps all idle work back
// from now until `draw` has settled, drawn or failed.
export function drawnBeforeIdle(draw) {
  const release = holdIdleWork()
  onMounted(() => draw().finally(release))
}
