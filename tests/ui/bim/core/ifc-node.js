// web-ifc's Node build for the reader tests: one initialised library per test process, and a
// reading of an IFC text that collects the messages the worker would post.
import * as W from 'web-ifc';
import { readIfc } from '../../../../ui/bim/core/ifc-read.js';

let ready = null;
export function ifcApi() {
  ready ||= (async () => {
    const api = new W.IfcAPI();
    await api.Init(undefined, true);
    api.SetLogLevel?.(W.LogLevel?.LOG_LEVEL_OFF ?? 6);
    return api;
  })();
  return ready;
}

/** Reads an IFC text (or bytes) as the worker does: {meta, geo, meshes, progress}. */
export async function readText(text) {
  const api = await ifcApi();
  const bytes = typeof text === 'string' ? new TextEncoder().encode(text) : text;
  const out = { meshes: [], progress: [] };
  readIfc(api, W, bytes, (msg) => {
    if (msg.t === 'progress') out.progress.push(msg);
    else if (msg.t === 'mesh') out.meshes.push(...msg.items);
    else if (msg.t === 'meta') Object.assign(out, { meta: msg.data, geo: msg.geo });
  });
  return out;
}

export { W };
