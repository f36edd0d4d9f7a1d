import 'katex/dist/katex.min.css'
import { MathfieldElement } from 'mathlive'
import 'mathlive/static.css'
import MathfieldComponent from 'mathlive/vue'
import { createPinia } from 'pinia'
import { createApp } from 'vue'
import App from './App.vue'
import { requestEarly } from './data/formulaData.js'
import { warmExport } from './export/warmExport.js'
import formulaExport from './export/index.js'
import { setupMathJax } from './mathjax/setupMathJax.js'
import { EARLY_FILES, STARTUP_FACES } from './staging.js'

// The export needs the typesetter, so the page is mounted only once it is
// ready; until then the window stays blank.
async function bootstrap() {
  // Fetched now, they overlap with the typesetter's loading.
  for (const face of STARTUP_FACES) document.fonts.load(face)
  requestEarly(EARLY_FILES)
  await setupMathJax()
  const app = createApp(App)
  app.use(MathfieldComponent, MathfieldElement)
  app.use(createPinia())
  app.mount('#app')
  // Once the editor is drawn, the export is warmed while the user reads it.
  document.fonts.ready.then(() => requestAnimationFrame(() => setTimeout(warmExport)))
  // No control of the page starts the PNG export; scripts run in the page
  // reach both exports through this object.
  window.formulaExport = formulaExport
}

bootstrap()
