import { fileURLToPath, URL } from 'node:url'
import { defineConfig } from 'vite'
import vue from '@vitejs/plugin-vue'
import { appRegionMark } from './tools/vite/appRegionMark.js'
import { fontDataAsJson } from './tools/vite/fontDataAsJson.js'
import { paletteMarkup } from './tools/vite/paletteMarkup.js'
import { precompileMathfieldWrapper } from './tools/vite/precompileMathfieldWrapper.js'
import { preloadTypesetter } from './tools/vite/preloadTypesetter.js'
import { withoutPaletteBar } from './tools/vite/withoutPaletteBar.js'

const isMathField = (tag) => tag === 'math-field'

export default defineConfig(({ mode }) => ({
  root: fileURLToPath(new URL('./web', import.meta.url)),
  base: '/',
  plugins: [
    vue({ template: { compilerOptions: { isCustomElement: isMathField } } }),
    precompileMathfieldWrapper(),
    preloadTypesetter(),
    fontDataAsJson(),
    paletteMarkup(fileURLToPath(new URL('./web/public/formulaData', import.meta.url))),
    // The palette benchmark weighs the bar against a page built without it.
    ...(mode === 'without-palette-bar' ? [withoutPaletteBar()] : []),
  ],
  css: { postcss: { plugins: [appRegionMark()] } },
  resolve: {
    // The page's build compiles MathLive's wrapper template; the tests load
    // the wrapper as it is shipped, which needs Vue's template compiler.
    alias: mode === 'test' ? { vue: 'vue/dist/vue.esm-bundler.js' } : {},
  },
  build: {
    outDir: fileURLToPath(new URL('./dist', import.meta.url)),
    emptyOutDir: true,
    chunkSizeWarningLimit: 4096,
  },
  test: {
    root: fileURLToPath(new URL('.', import.meta.url)),
    include: ['tests/web/**/*.test.js', 'tests/tools/**/*.test.js'],
    // Element Plus components import their style sheets; Vite, not Node, has
    // to load them.
    server: { deps: { inline: ['element-plus'] } },
  },
}))
