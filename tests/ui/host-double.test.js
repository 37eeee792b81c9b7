import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { createHostDouble } from '../../ui/host-double.js';
import { toBytes, externalUrl } from '../../ui/host.js';

const NO_PROJECT = { message: 'Belum ada file proyek yang dibuka.' };

let host, mock, clock;
beforeEach(() => {
  clock = 1000;
  ({ host, mock } = createHostDouble({
    toBytes,
    checkUrl: externalUrl,
    now: () => clock++,
    fetchBytes: async (p) => new TextEncoder().encode('isi ' + p),
  }));
});

test('answers come after a turn of the event loop', async () => {
  let answered = false;
  const p = host.newProject().then(() => (answered = true));
  await Promise.resolve();
  assert.equal(answered, false);
  await p;
  assert.equal(answered, true);
});

test('commands on the project fail without one, as on the desktop', async () => {
  const calls = [
    () => host.entries(''),
    () => host.put([]),
    () => host.replaceNs('kon', []),
    () => host.setTitle('x'),
    () => host.saveAs('/a'),
    () => host.putBlob('bim', 'ifc', new Uint8Array([1])),
    () => host.getBlob('bim', 'ifc'),
  ];
  for (const call of calls) await assert.rejects(call(), NO_PROJECT);
  assert.equal(await host.info(), null);
  await assert.rejects(host.openProject('/tidak/ada.tarumesa'), { message: 'File tidak ditemukan: /tidak/ada.tarumesa' });
});

describe('entries', () => {
  beforeEach(async () => {
    await host.newProject();
    await host.put([
      { ns: 'legacy.ls', key: 'rab-ahsp-v1', value: '{}' },
      { ns: 'legacyold', key: 'k', value: '1' },
      { ns: 'legacy.idb.ver', key: '2', value: '{"id":2}' },
      { ns: 'legacy', key: 'b', value: '1' },
      { ns: 'bim', key: 'model', value: '{}' },
    ]);
  });

  test('a prefix gives its namespace and those below it, ordered by namespace then key', async () => {
    const keys = (list) => list.map((e) => e.ns + '/' + e.key);
    assert.deepEqual(keys(await host.entries('legacy')), ['legacy/b', 'legacy.idb.ver/2', 'legacy.ls/rab-ahsp-v1']);
    assert.equal((await host.entries('')).length, 5);
    assert.deepEqual(await host.entries('legacy.id'), []);
    assert.deepEqual(keys(await host.entries('legacy.idb')), ['legacy.idb.ver/2']);
  });

  test('put with null deletes and touches updated; replaceNs leaves namespaces below alone', async () => {
    const before = (await host.info()).updated;
    await host.put([{ ns: 'legacy', key: 'b', value: null }, { ns: 'bim', key: 'tidak-ada', value: null }]);
    assert.ok((await host.info()).updated > before);
    await host.replaceNs('legacy', [['c', '3']]);
    const all = await host.entries('legacy');
    assert.deepEqual(all.map((e) => [e.ns, e.key, e.value]), [
      ['legacy', 'c', '3'],
      ['legacy.idb.ver', '2', '{"id":2}'],
      ['legacy.ls', 'rab-ahsp-v1', '{}'],
    ]);
  });

  test('replaceNs with a key twice fails and leaves the namespace as it was', async () => {
    await assert.rejects(host.replaceNs('bim', [['a', '1'], ['a', '2']]));
    assert.deepEqual((await host.entries('bim')).map((e) => e.key), ['model']);
  });
});

describe('project lifecycle', () => {
  test('new projects are untitled files numbered in the recovery folder', async () => {
    const a = await host.newProject();
    const b = await host.newProject();
    assert.equal(a.path, 'belum-disimpan/proyek-1.tarumesa');
    assert.equal(b.path, 'belum-disimpan/proyek-2.tarumesa');
    assert.deepEqual([a.untitled, a.entries, a.title], [true, 0, '']);
    assert.equal((await host.info()).path, b.path);
  });

  test('save as copies entries and attachments, drops the recovery file and remembers the copy', async () => {
    const a = await host.newProject();
    await host.put([{ ns: 'kon', key: 'd', value: '{"k":1}' }]);
    await host.putBlob('bim', 'ifc', new Uint8Array([1, 2, 3]));
    await host.setTitle('Ruko 3 Lantai');
    const saved = await host.saveAs('/proyek/Ruko');
    assert.deepEqual([saved.path, saved.untitled, saved.title, saved.entries], ['/proyek/Ruko.tarumesa', false, 'Ruko 3 Lantai', 1]);
    assert.equal(mock.files.has(a.path), false);
    assert.deepEqual([...(await host.getBlob('bim', 'ifc'))], [1, 2, 3]);
    const again = await host.saveAs('/proyek/Ruko-2.tarumesa');
    assert.equal(again.path, '/proyek/Ruko-2.tarumesa');
    assert.equal(mock.files.has('/proyek/Ruko.tarumesa'), true, 'a titled file stays');
    const s = await host.startup();
    assert.deepEqual(s.recent.map((r) => [r.path, r.title, r.exists]), [
      ['/proyek/Ruko-2.tarumesa', 'Ruko 3 Lantai', true],
      ['/proyek/Ruko.tarumesa', 'Ruko 3 Lantai', true],
    ]);
  });

  test('close deletes only an untitled file, and only when discarding', async () => {
    const kept = await host.newProject();
    await host.close(false);
    assert.equal(mock.files.has(kept.path), true);
    const gone = await host.newProject();
    await host.close(true);
    assert.equal(mock.files.has(gone.path), false);
    await host.newProject();
    const titled = await host.saveAs('/t.tarumesa');
    await host.close(true);
    assert.equal(mock.files.has(titled.path), true);
    assert.equal(await host.info(), null);
  });

  test('startup reports untitled files with entries other than the current one, newest first', async () => {
    const empty = await host.newProject();
    const older = await host.newProject();
    await host.put([{ ns: 'kal', key: 'd', value: '1' }]);
    const newer = await host.newProject();
    await host.put([{ ns: 'kal', key: 'd', value: '2' }]);
    await host.newProject();
    await host.put([{ ns: 'kal', key: 'd', value: '3' }]);
    mock.startupOpen = '/mulai.tarumesa';
    const s = await host.startup();
    assert.equal(s.version, 'mock');
    assert.deepEqual(s.recovery.map((r) => r.path), [newer.path, older.path]);
    assert.equal(s.open_path, '/mulai.tarumesa');
    assert.ok(!s.recovery.some((r) => r.path === empty.path));
    await assert.rejects(host.recoveryDiscard('/t.tarumesa'), { message: 'Hanya file pemulihan yang bisa dibuang dari sini.' });
    await host.recoveryDiscard(older.path);
    assert.deepEqual((await host.startup()).recovery.map((r) => r.path), [newer.path]);
  });

  test('reopening a titled file moves it to the front; a removed path leaves the list', async () => {
    for (const p of ['/a', '/b']) {
      await host.newProject();
      await host.saveAs(p);
    }
    await host.openProject('/a.tarumesa');
    assert.deepEqual((await host.startup()).recent.map((r) => r.path), ['/a.tarumesa', '/b.tarumesa']);
    await host.recentRemove('/b.tarumesa');
    assert.deepEqual((await host.startup()).recent.map((r) => r.path), ['/a.tarumesa']);
  });
});

describe('attachments, files and page services', () => {
  test('getBlob is null for a missing or deleted attachment', async () => {
    await host.newProject();
    assert.equal(await host.getBlob('bim', 'ifc'), null);
    await host.putBlob('bim', 'ifc', new Uint8Array([9]));
    await host.putBlob('bim', 'ifc', null);
    assert.equal(await host.getBlob('bim', 'ifc'), null);
  });

  test('dialogs answer from the queue, cancel when it is empty', async () => {
    mock.next.push('/x/laporan.xlsx', null);
    assert.equal(await host.pickSave('laporan.xlsx'), '/x/laporan.xlsx');
    assert.equal(await host.pickOpen(), null);
    assert.equal(await host.pickOpenIfc(), null);
  });

  test('written files are logged with their bytes; reading fetches the path', async () => {
    await host.writeFile('/x/RAB.csv', '\uFEFFa;b');
    assert.deepEqual(mock.written.map((w) => [w.path, w.size]), [['/x/RAB.csv', 6]]);
    assert.equal(new TextDecoder().decode(await host.readFile('contoh/rumah.ifc')), 'isi contoh/rumah.ifc');
  });

  test('links: only http, https, mailto and tel are opened', async () => {
    await host.openExternal('https://contoh.id');
    await host.openExternal('tel:0211');
    await assert.rejects(host.openExternal('javascript:alert(1)'));
    assert.deepEqual(mock.opened, ['https://contoh.id/', 'tel:0211']);
  });
});
