// Reads a chemical equation as the formula library writes it and counts the
// atoms and the charge on each side, so a test can hold the two sides equal.
//
//   2\text{H}_2\text{O}_2 \xrightarrow{\text{MnO}_2} 2\text{H}_2\text{O} + \text{O}_2 \uparrow
//
// The notation it reads, and nothing looser:
// - a term is an optional coefficient, a species, optional hydrate parts
//   ({\cdot}, coefficient, species: the braces keep TeX from spacing the dot
//   as an operator), an optional state note in brackets
//   ((\text{浓}), (\text{稀}), (\text{熔融}), (\text{胶体}), (\text{g})) and an optional
//   \uparrow or \downarrow, followed by {} when a + comes after it (so that
//   TeX spaces the + as an operator, not as a sign);
// - a species is a run of \text{...} blocks of element symbols and of groups in
//   ( ) or [ ], each block or group with an optional subscript (_2 or _{12}),
//   the last one with an optional charge (^+, ^-, ^{2+}, ^{3-});
// - an electron is \text{e}^- (upright, as the element symbols), with a
//   coefficient; it may be added with + or taken
//   away with -, as half-reactions are written;
// - terms are joined by +; the two sides by one arrow: =, \rightleftharpoons,
//   or \xrightarrow / \xrightleftharpoons with conditions, which are skipped.
// Anything else is a SyntaxError naming where reading stopped.

const ELEMENTS = new Set(
  (
    'H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr ' +
    'Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb ' +
    'Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr ' +
    'Rf Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og'
  ).split(' '),
)
const STATE_NOTES = new Set(['浓', '稀', '熔融', '胶体', 'g'])
const PLAIN_ARROWS = ['=', '\\rightleftharpoons']
const CONDITION_ARROWS = ['\\xrightarrow', '\\xrightleftharpoons']
const MARKERS = ['\\uparrow', '\\downarrow']

/**
 * Atoms and charge of both sides of one equation.
 * @param {string} code the equation's LaTeX
 * @returns {{ left: { atoms: Record<string, number>, charge: number },
 *             right: { atoms: Record<string, number>, charge: number } }}
 * @throws {SyntaxError} when the text is not an equation in the notation above
 */
export function countSides(code) {
  let at = 0

  const fail = (why) => {
    throw new SyntaxError(`${why} at ${at}: …${code.slice(at, at + 24)}`)
  }
  const skipSpace = () => {
    while (at < code.length && /\s/.test(code[at])) at++
  }
  const sees = (text) => {
    skipSpace()
    // A command must not be the start of a longer one (\text vs \textbf).
    return code.startsWith(text, at) && !(/^\\[a-z]+$/i.test(text) && /[a-z]/i.test(code[at + text.length] ?? ''))
  }
  const take = (text) => sees(text) && ((at += text.length), true)
  const expect = (text) => take(text) || fail(`expected ${text}`)
  const number = () => {
    skipSpace()
    const digits = /^[1-9]\d*/.exec(code.slice(at))
    if (!digits) return null
    at += digits[0].length
    return Number(digits[0])
  }
  // A group in braces or brackets whose content is not read, only matched.
  const skipGroup = (open, close) => {
    expect(open)
    for (let depth = 1; depth > 0; at++) {
      if (at >= code.length) fail(`unclosed ${open}`)
      if (code[at] === '\\') at++
      else if (code[at] === open) depth++
      else if (code[at] === close) depth--
    }
  }
  const braced = () => {
    expect('{')
    const end = code.indexOf('}', at)
    if (end < 0) fail('unclosed {')
    const content = code.slice(at, end)
    at = end + 1
    return content
  }

  // Counts of one are left unwritten, so a written 1 is a slip.
  const count = (what) => {
    const n = number()
    if (n === null || n < 2) fail(`expected a ${what} of 2 or more`)
    return n
  }
  const subscript = () => {
    if (!take('_')) return 1
    if (!take('{')) return count('subscript')
    const n = count('subscript')
    expect('}')
    return n
  }
  const charge = () => {
    if (!take('^')) return 0
    if (take('+')) return 1
    if (take('-')) return -1
    expect('{')
    const n = count('charge')
    const sign = take('+') ? 1 : take('-') ? -1 : fail('expected + or -')
    expect('}')
    return sign * n
  }
  const seesStateNote = () => {
    const start = at
    const note = take('(') && take('\\text') && STATE_NOTES.has(braced()) && take(')')
    at = start
    return note
  }

  // One \text block or bracket group with its subscript, as element counts.
  const unit = () => {
    let atoms
    if (take('\\text')) {
      const symbols = braced().match(/[A-Z][a-z]*|./gsu) ?? fail('empty \\text')
      atoms = new Map()
      for (const symbol of symbols) {
        if (!ELEMENTS.has(symbol)) fail(`not an element: ${symbol}`)
        atoms.set(symbol, (atoms.get(symbol) ?? 0) + 1)
      }
      const last = symbols.at(-1)
      atoms.set(last, atoms.get(last) + subscript() - 1)
      return atoms
    }
    const close = take('(') ? ')' : take('[') ? ']' : fail('expected a species')
    atoms = units()
    expect(close)
    return scale(atoms, subscript())
  }
  const seesUnit = () => sees('\\text') || sees('[') || (sees('(') && !seesStateNote())
  const units = () => {
    const atoms = new Map()
    do add(atoms, unit())
    while (seesUnit())
    return atoms
  }

  const coefficient = () => {
    const n = number()
    if (n === 1) fail('a coefficient of 1 is left unwritten')
    return n ?? 1
  }

  const term = () => {
    const times = coefficient()
    if (take('\\text{e}')) {
      expect('^')
      expect('-')
      return { atoms: new Map(), charge: -times, electron: true }
    }
    const atoms = units()
    const ionCharge = charge()
    while (take('{\\cdot}')) {
      const parts = coefficient()
      add(atoms, units(), parts)
    }
    if (seesStateNote()) skipGroup('(', ')')
    if (MARKERS.some(take) && take('{}') && !sees('+')) fail('{} belongs before a +')
    return { atoms: scale(atoms, times), charge: ionCharge * times, electron: false }
  }

  const side = () => {
    const total = { atoms: new Map(), charge: 0 }
    let sign = 1
    for (;;) {
      const { atoms, charge: termCharge, electron } = term()
      if (sign < 0 && !electron) fail('only electrons may be taken away')
      add(total.atoms, atoms, sign)
      total.charge += sign * termCharge
      if (take('+')) sign = 1
      else if (take('-')) sign = -1
      else return total
    }
  }

  const arrow = () => {
    if (PLAIN_ARROWS.some(take)) return
    if (!CONDITION_ARROWS.some(take)) fail('expected an arrow')
    if (sees('[')) skipGroup('[', ']')
    skipGroup('{', '}')
  }

  const left = side()
  arrow()
  const right = side()
  skipSpace()
  if (at < code.length) fail('unexpected text')
  return { left: tally(left), right: tally(right) }
}

function add(into, atoms, times = 1) {
  for (const [symbol, n] of atoms) into.set(symbol, (into.get(symbol) ?? 0) + n * times)
}

function scale(atoms, times) {
  return new Map([...atoms].map(([symbol, n]) => [symbol, n * times]))
}

function tally({ atoms, charge }) {
  const counted = [...atoms].filter(([, n]) => n !== 0).sort(([a], [b]) => (a < b ? -1 : 1))
  return { atoms: Object.fromEntries(counted), charge }
}
