// The palette's data files, each fetched once by the component that shows it
// and parsed as JSON. A failed load rejects; the component then stays empty.
//
// A fetch of the page's own files takes a while to come back, so the page
// may start one before the component that needs it is mounted: the
// component's load then takes that one.
const preloaded = new Map()

function fetchJson(file) {
  return fetch(`/formulaData/${file}`).then((response) => response.json())
}

export function preloadFormulaData(file) {
  const load = fetchJson(file)
  // Its failure is the component's to see, when it takes the load.
  load.catch(() => {})
  preloaded.set(file, load)
}

export function loadFormulaData(file) {
  const load = preloaded.get(file) ?? fetchJson(file)
  preloaded.delete(file)
  return load
}
