// The editor field's element id: the export and the event wiring find the
// field by it each time they act.
export const FIELD_ID = 'demo-field'
