// Integrals the editor offers that MathJax 3 does not define: without these an
// exported formula shows the command's name in red. The surface and volume
// integrals are MathJax's own \iint and \iiint with a ring laid over them, set
// per style so the ring sits on the strokes. The clockwise integrals have no
// parts to build from: their character comes from the system font, centred on
// the axis and enlarged in display style like the integrals of the TeX fonts.
const fontIntegral = (codePoint) => {
  const glyph = `\\unicode{x${codePoint}}`
  return `\\mathop{\\vcenter{\\mathchoice{\\Huge${glyph}}{\\Large${glyph}}{${glyph}}{${glyph}}}}\\nolimits`
}

export const integralMacros = {
  oiint:
    '\\mathop{\\mathchoice{\\rlap{\\mkern9mu\\raise.05em{\\bigcirc}}\\iint}' +
    '{\\rlap{\\mkern5mu\\raise.02em{\\scriptstyle\\bigcirc}}\\iint}' +
    '{\\rlap{\\mkern4mu\\scriptscriptstyle\\bigcirc}\\iint}{\\iint}}\\nolimits',
  oiiint:
    '\\mathop{\\mathchoice{\\rlap{\\mkern12mu\\raise.05em{\\large\\bigcirc}}\\iiint}' +
    '{\\rlap{\\mkern7mu\\raise.02em{\\bigcirc}}\\iiint}{\\iiint}{\\iiint}}\\nolimits',
  intclockwise: fontIntegral('2231'),
  varointclockwise: fontIntegral('2232'),
  ointctrclockwise: fontIntegral('2233'),
  intctrclockwise: fontIntegral('2A11'),
}
