// The shipped data files, read as the page fetches them (paths from the
// repository's root, where the tests run; jsdom tests have no file URL).
import { readFileSync } from 'node:fs'
import { resolve } from 'node:path'

export function shipped(file) {
  return JSON.parse(readFileSync(resolve('web/public/formulaData', file), 'utf8'))
}
