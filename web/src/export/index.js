import { generatePng } from './generatePng.js'
import { generateSvg } from './generateSvg.js'

// The page's exports of the editor's formula.
export default { generateSvg, generatePng }
