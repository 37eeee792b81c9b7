import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  readBackup, backupFile, backupName, backupRow, versionFile, versionFileName, restoredId, isPicture, photoIds,
  NOT_BACKUP, EMPTY_BACKUP,
} from '../../../../../ui/legacy/core/versions/backup.js';

const PIC = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQ==';
const data = (extra = {}) => ({
  main: { set: { proyek: 'Rumah <b>Pak</b> Budi', lok: 'Bandung' } },
  rab: { r: [{ id: 'r1', a: '1.1.1.1', v: 2 }], b: [] },
  log: { L: [{ d: '2026-01-05', f: [{ id: 'fk1abcd', c: 'Galian' }, { id: 'fk2abcd' }] }] },
  ...extra,
});

test('a backup written and read again gives the projects and their photos back', () => {
  const now = Date.UTC(2026, 11, 14, 23, 30);
  const file = backupFile([{ meta: { id: 'p1', n: 'Rumah', tot: 5 }, data: data(), lf: { fk1abcd: PIC } }, { meta: { id: 'p2' }, data: data(), lf: {} }], now);
  assert.deepEqual([file.app, file.ver, file.dibuat], ['rab-ahsp-backup', 1, '2026-12-14T23:30:00.000Z']);
  assert.equal(file.proyek[1].data.lf, undefined, 'no photo map without photos');
  const { backup } = readBackup('\uFEFF' + JSON.stringify(file));
  assert.equal(backup.length, 2);
  assert.deepEqual(backup[0].lf, { fk1abcd: PIC });
  assert.equal(backup[0].data.lf, undefined);
  assert.deepEqual(backupRow(backup[0]), { n: 'Rumah', lok: 'Bandung', tot: 5, ni: 1 });
  assert.equal(backupName(now), 'Cadangan Tarumesa 2026-12-14.json');
  assert.deepEqual(photoIds(data()), ['fk1abcd', 'fk2abcd']);
});

test('a project file in JSON form is recognised for the import', () => {
  const r = readBackup(JSON.stringify({ app: 'rab-ahsp', ver: 1, ...data() }));
  assert.equal(r.project.main.set.proyek, 'Rumah <b>Pak</b> Budi');
});

test('malformed files are refused with a message naming what is wrong', () => {
  const ok = { app: 'rab-ahsp-backup', ver: 1, proyek: [{ meta: {}, data: data() }] };
  const withProject = (p) => JSON.stringify({ ...ok, proyek: [{ meta: {}, data: data() }, p] });
  const BAD2 = /^File cadangan rusak: proyek ke-2 tidak bisa dibaca\.$/;
  const FAULT2 = /^File cadangan rusak: proyek ke-2 tidak bisa dibaca \(.*“.+”.*\)\.$/;
  const PHOTO2 = 'File cadangan rusak: foto proyek ke-2 bukan gambar.';
  for (const [name, text, message] of [
    ['not JSON', '{"app": "rab-ahsp-backup", ', NOT_BACKUP],
    ['empty file', '', NOT_BACKUP],
    ['a list', '[]', NOT_BACKUP],
    ['another program', JSON.stringify({ app: 'lain', proyek: [] }), NOT_BACKUP],
    ['no projects', JSON.stringify({ ...ok, proyek: [] }), EMPTY_BACKUP],
    ['projects not a list', JSON.stringify({ ...ok, proyek: { a: 1 } }), EMPTY_BACKUP],
    ['a project that is not an object', withProject('x'), BAD2],
    ['a project without data', withProject({ meta: {} }), BAD2],
    ['rows that are not a list', withProject({ data: { rab: { r: 'x' } } }), FAULT2],
    ['settings that are a list', withProject({ data: { main: { set: [] } } }), FAULT2],
    ['a detail line that is null', withProject({ data: { rab: { r: [{ id: 'r1', a: 'x', v: 1, bv: [null] }] } } }), FAULT2],
    ['a summary that is text', withProject({ meta: 'p1', data: data() }), BAD2],
    ['a photo that is a script', withProject({ data: data({ lf: { fk1abcd: 'javascript:alert(1)' } }) }), PHOTO2],
    ['a photo that is not base64', withProject({ data: data({ lf: { fk1abcd: 'data:image/svg+xml,<svg onload=alert(1)>' } }) }), PHOTO2],
    ['a photo of another type', withProject({ data: data({ lf: { fk1abcd: 'data:text/html;base64,PGI+' } }) }), PHOTO2],
    ['a photo id with a path', withProject({ data: data({ lf: { '../x': PIC } }) }), PHOTO2],
    ['photos as a list', withProject({ data: data({ lf: [PIC] }) }), FAULT2],
    ['a project file with malformed parts', JSON.stringify({ app: 'rab-ahsp', rab: { r: 5 } }), /^File proyek ini rusak: .+\. Proyek tidak diubah\.$/],
  ]) {
    assert.throws(() => readBackup(text), { message }, name);
  }
  assert.ok(isPicture(PIC));
  assert.ok(!isPicture(null));
});

test('a single version file: the project file at the version time, named with the UTC time', () => {
  const t = Date.UTC(2026, 0, 5, 7, 3);
  const v = { t, data: data({ lf: { fk1abcd: PIC } }) };
  const f = versionFile(v);
  assert.deepEqual([f.app, f.ver, f.disimpan], ['rab-ahsp', 1, '2026-01-05T07:03:00.000Z']);
  assert.deepEqual(f.lf, { fk1abcd: PIC });
  assert.equal(versionFileName('Gedung: A/B', t), 'Proyek RAB Gedung AB versi 2026-01-05-07-03.json');
  assert.equal(versionFileName('', t), 'Proyek RAB versi 2026-01-05-07-03.json');
  assert.match(restoredId(Date.now()), /^p[0-9a-z]{8}[0-9a-z]{3}$/);
});
