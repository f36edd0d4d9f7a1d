import { readFileSync } from 'node:fs'

// The window's drag regions are marked with -webkit-app-region, which
// WebKitGTK's style parser drops. Beside each such declaration the built
// style sheets carry the same value as a custom property, which the parser
// keeps, so the shell's drag-region script reads the marks from the page's
// own style sheets instead of fetching and parsing their text again.
const APP_REGION_MARK = JSON.parse(
  readFileSync(new URL('../../src/shell/scripts/app_region_mark.json', import.meta.url), 'utf8'),
)

export function appRegionMark() {
  return {
    postcssPlugin: 'quillary-app-region-mark',
    Declaration: {
      '-webkit-app-region': (declaration) => {
        const marked = declaration.parent.some((d) => d.type === 'decl' && d.prop === APP_REGION_MARK)
        if (!marked) declaration.cloneAfter({ prop: APP_REGION_MARK })
      },
    },
  }
}
