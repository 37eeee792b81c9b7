// "backup-volume-bim.html": the printable volume back-up of the ticked groups, with a 3-D picture
// of each group from the viewer (a picture that cannot be taken stays empty), after the
// estimator's check before an output.

import { download } from '../../legacy/export/download.js';
import { backupContent, backupHtml, BACKUP_FILE, NOTHING } from '../core/backup-html.js';
import { isTicked, refreshRab } from './state.js';
import { groupReader, passCheck } from './exports.js';

async function picture(viewer, ids) {
  try {
    return (await viewer?.snapshot?.(ids)) || '';
  } catch {
    return '';
  }
}

/** Writes the back-up of the workspace `ws`; the saved name or null. */
export async function exportBackup(ws) {
  const { st, svc, viewer } = ws;
  if (!st.model) {
    svc.toast(NOTHING);
    return null;
  }
  refreshRab(st);
  const content = backupContent({ ...groupReader(st), groups: st.groups.filter((g) => isTicked(st, g)) });
  if (!content.sections.length) {
    svc.toast(NOTHING);
    return null;
  }
  const check = await passCheck(svc, 'mengunduh laporan');
  if (!check) return null;
  const pictures = new Map();
  for (const s of content.sections) for (const x of s.groups) pictures.set(x.g.key, await picture(viewer, x.g.ids));
  const set = svc.TRX?.()?.project?.() || {};
  const m = st.model;
  const head = {
    project: set.proyek || m.project || '', lok: set.lok || '', file: m.file, schema: m.schema,
    n: st.elements.filter((e) => !e.skip).length, at: new Date().toLocaleString('id-ID'), draft: check.draft,
  };
  return download(BACKUP_FILE, backupHtml(head, content, pictures), 'text/html');
}
