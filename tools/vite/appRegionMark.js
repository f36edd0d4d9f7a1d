// The window's drag regions are marked with -webkit-app-region, which
// WebKitGTK's style parser drops. Beside each such declaration the built
// style sheets carry the same value as a custom property, which the parser
// keeps, so the shell's drag-region script reads the marks from the page's
// own style sheets instead of fetching and parsing their text again.
export const APP_REGION_MARK = '--quillary-app-region'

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
