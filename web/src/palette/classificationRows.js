// Which classification record goes to which palette-bar item: the
// common-formulas item takes the first record whatever its id; the template
// items take every record but the common formulas' ("01"), in file order.
const GENERAL_ID = '01'

export function generalRecord(records) {
  return records[0]
}

export function templateRecords(records) {
  return records.filter((record) => record.id !== GENERAL_ID)
}
