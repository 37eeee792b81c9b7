// What the shell tells about the model of the BIM workspace (the guide bar of the model flow, the
// problem report), read from the workspace's state.

/** {file, schema, elements (not skipped), groups}, or null without a model. */
export function modelFacts(bim) {
  const s = bim?.hasModel ? bim.state : null;
  if (!s?.model) return null;
  return {
    file: String(s.model.file || ''),
    schema: String(s.model.schema || ''),
    elements: (s.elements || []).filter((e) => !e.skip).length,
    groups: (s.groups || []).length,
  };
}
