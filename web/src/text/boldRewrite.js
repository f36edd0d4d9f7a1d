// \bm is not known to every consumer of the formula (the typesetter, other
// programs reading the clipboard); \mathbf draws the same. Only the name
// changes: the argument, nested groups included, stays as written.
export function boldRewrite(latex) {
  return latex.replace(/\\bm\{([^}]+)\}/g, (_, argument) => `\\mathbf{${argument}}`)
}
