// Colours of the editor menu's text-colour entries, by the name that follows
// "color-" in the entry's id. The picker's sixteen colours, so a colour looks
// the same whichever way it was chosen; the editor's own swatches differ.
// "cyan" has no colour of its own here: it takes the teal one so that the
// entry is not dead.
export const MENU_COLORS = {
  red: '#D8170A',
  orange: '#FE8A2C',
  yellow: '#FFC02A',
  lime: '#64B215',
  green: '#20BA3A',
  teal: '#14CFCF',
  cyan: '#14CFCF',
  blue: '#13A7EC',
  indigo: '#0B80F2',
  purple: '#6633CC',
  violet: '#A218E6',
  magenta: '#EB4799',
  white: '#FFFFFF',
  'light-grey': '#D4D5D2',
  lightgray: '#D4D5D2',
  grey: '#A6A6A6',
  gray: '#A6A6A6',
  'dark-grey': '#666666',
  darkgray: '#666666',
  black: '#000000',
}
