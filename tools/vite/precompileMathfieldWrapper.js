import { compileTemplate } from '@vue/compiler-sfc'

// MathLive's Vue wrapper carries its template as text, which would need the
// build of Vue with the template compiler (parsed and run at every start).
// Compiled here into a render function, the page does with Vue's runtime.
const WRAPPER = /\/mathlive\/vue-mathlive\.mjs$/
const TEMPLATE = /template:'([^']*)'/

export function precompileMathfieldWrapper() {
  return {
    name: 'quillary-precompile-mathfield-wrapper',
    enforce: 'pre',
    transform(code, id) {
      if (!WRAPPER.test(id)) return null
      const template = code.match(TEMPLATE)?.[1]
      if (template === undefined) this.error("MathLive's Vue wrapper has no template to compile")
      const compiled = compileTemplate({
        source: template,
        filename: 'vue-mathlive.mjs',
        id: 'mathlive-mathfield',
        compilerOptions: { isCustomElement: (tag) => tag === 'math-field' },
      })
      if (compiled.errors.length) this.error(String(compiled.errors[0]))
      return { code: `${compiled.code}\n${code.replace(TEMPLATE, 'render')}`, map: null }
    },
  }
}
