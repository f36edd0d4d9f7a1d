import { isDeepStrictEqual } from 'node:util'

// The typesetter's font modules hold their glyph outlines and metrics as
// object literals of thousands of properties, which the engine compiles
// slowly before it runs them once. Written as JSON text parsed at run time,
// the same data costs a fraction of that. A literal that is not plain data
// (it names a variable or holds a function) stays as it is.
const FONT_MODULE = /\/mathjax-full\/js\/output\/(svg|common)\/fonts\/tex\/[\w-]+\.js$/
const LARGE = 4096

// The end of the literal that opens at `start`, past its closing brace.
function literalEnd(code, start) {
  let depth = 0
  for (let i = start; i < code.length; i++) {
    const c = code[i]
    if (c === '"' || c === "'") {
      for (i++; code[i] !== c; i++) if (code[i] === '\\') i++
    } else if (c === '{' || c === '[') depth++
    else if (c === '}' || c === ']') {
      if (--depth === 0) return i + 1
    }
  }
  return -1
}

function plainData(text) {
  try {
    const value = new Function(`"use strict"; return (${text})`)()
    return isDeepStrictEqual(JSON.parse(JSON.stringify(value)), value) ? value : undefined
  } catch {
    return undefined // names something outside itself
  }
}

const asStringLiteral = (json) => `'${json.replace(/\\/g, '\\\\').replace(/'/g, "\\'")}'`

// Every literal of plain data in `code` of `large` characters or more
// becomes JSON.parse('…').
export function literalsToJson(code, large = LARGE) {
  let out = ''
  let done = 0
  for (let start = code.indexOf('{', done); start >= 0; start = code.indexOf('{', done)) {
    const end = literalEnd(code, start)
    if (end < 0) break
    const value = end - start >= large ? plainData(code.slice(start, end)) : undefined
    if (value === undefined) {
      out += code.slice(done, start + 1)
      done = start + 1
      continue
    }
    out += code.slice(done, start) + `JSON.parse(${asStringLiteral(JSON.stringify(value))})`
    done = end
  }
  return out + code.slice(done)
}

export function fontDataAsJson() {
  return {
    name: 'quillary-font-data-as-json',
    enforce: 'pre',
    apply: 'build',
    transform(code, id) {
      return FONT_MODULE.test(id) ? { code: literalsToJson(code), map: null } : null
    },
  }
}
