// The palette's data files, each fetched once for the component that shows
// it and parsed as JSON. A failed load rejects; the component then stays
// empty.
const requested = new Map()

function fetchJson(file) {
  return fetch(`/formulaData/${file}`).then((response) => response.json())
}

/** Fetches the files now, for the components that will load them when they
 * mount: while the page waits for something else, they are at hand then. */
export function requestEarly(files) {
  for (const file of files) {
    const data = fetchJson(file)
    // Handled by the component that loads it, however late it comes.
    data.catch(() => {})
    requested.set(file, data)
  }
}

export function loadFormulaData(file) {
  const data = requested.get(file) ?? fetchJson(file)
  requested.delete(file)
  return data
}
