import { boldRewrite } from '../text/boldRewrite.js'

// The editor puts "$$ latex $$" on the clipboard; other programs want the
// bare formula, with \bm spelled as \mathbf.
function rewriteCopiedText(text) {
  let result = boldRewrite(text)
  if (result.startsWith('$$')) result = result.slice(2)
  if (result.endsWith('$$')) result = result.slice(0, -2)
  return result
}

export function copyHandler(event) {
  event.preventDefault()
  const data = event.clipboardData
  if (!data) return
  data.setData('text/plain', rewriteCopiedText(data.getData('text/plain')))
}
