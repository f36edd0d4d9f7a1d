// The palette's data files, each fetched once by the component that shows it
// and parsed as JSON. A failed load rejects; the component then stays empty.
export async function loadFormulaData(file) {
  const response = await fetch(`/formulaData/${file}`)
  return response.json()
}
