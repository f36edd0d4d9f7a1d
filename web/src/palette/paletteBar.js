// Whether the page has the palette bar, and the data files the bar draws.
// The page benchmark builds the page once without the bar, to weigh it.
export const withPaletteBar = import.meta.env.VITE_BENCH_WITHOUT_PALETTE_BAR !== '1'

export const PALETTE_FILES = ['formulaClassificationData.json', 'symbolData_generated.json', 'latex_form.json']
