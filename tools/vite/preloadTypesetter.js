// The page imports the typesetter's modules one after another before it
// mounts. Named in the entry document, their chunks are fetched and parsed
// while the bundle runs, so that each import only evaluates; the order in
// which they run stays that of the imports.
export function preloadTypesetter() {
  const isTypesetter = (chunk) => chunk.moduleIds.some((id) => id.includes('/mathjax-full/'))
  return {
    name: 'quillary-preload-typesetter',
    transformIndexHtml: {
      order: 'post',
      handler(html, { bundle }) {
        if (!bundle) return html
        const entry = Object.values(bundle).find((chunk) => chunk.type === 'chunk' && chunk.isEntry)
        const chunks = new Set()
        const visit = (name) => {
          if (chunks.has(name)) return
          chunks.add(name)
          bundle[name].imports.forEach(visit)
        }
        entry.dynamicImports.filter((name) => isTypesetter(bundle[name])).forEach(visit)
        return [...chunks].map((name) => ({
          tag: 'link',
          attrs: { rel: 'modulepreload', crossorigin: true, href: `/${name}` },
          injectTo: 'head',
        }))
      },
    },
  }
}
