import * as ElementPlusIcons from '@element-plus/icons-vue'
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

// The export needs the typesetter, so the page is mounted only once it is
// ready; until then the window stays blank.
async function bootstrap() {
  // The editor and the palette bar's first frame draw with these faces;
  // fetching them now overlaps with the typesetter's loading instead of
  // following the first paint.
  const faces = ['1em KaTeX_Main', 'bold 1em KaTeX_Main', 'italic 1em KaTeX_Math', '1em KaTeX_AMS',
    '1em KaTeX_Size1', '1em KaTeX_Size2', '1em KaTeX_Size3']
  for (const face of faces) {
    document.fonts.load(face)
  }
  // The palette bar's data files, at hand when it mounts: the bar is drawn
  // in the editor's first frame instead of a layout later.
  requestEarly(['formulaClassificationData.json', 'latex_form.json', 'symbolData_generated.json'])
  await setupMathJax()
  const app = createApp(App)
  // The editor wrapper's template is compiled at run time.
  app.config.compilerOptions.isCustomElement = (tag) => tag === 'math-field'
  for (const [name, component] of Object.entries(ElementPlusIcons)) app.component(name, component)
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
