// Probes of the BIM module's 3-D canvas, run inside the page by the browser tests, the window test
// under Xvfb and the view's benchmark: the canvas's pixels against its background, a click on one
// of its pixels, box-shaped pieces as the reader hands them over, and a view of its own.
window.__v3d = {
  canvas: () => document.querySelector('#bimHost canvas[aria-label="Tampilan 3D model"]'),
  /**
   * Pixels that differ from the background (the colour in the canvas's corner): slightly (`drawn`)
   * and clearly (`clear`); those in the selection's blue; `at`: x, y of every 97th drawn pixel; `bg`:
   * the background [r, g, b].
   */
  pixels() {
    const src = this.canvas();
    if (!src || !src.width) return { drawn: 0, clear: 0, blue: 0, at: [], bg: null };
    const c = document.createElement('canvas');
    c.width = src.width;
    c.height = src.height;
    const g = c.getContext('2d');
    g.drawImage(src, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const bg = [d[0], d[1], d[2]];
    const at = [];
    let drawn = 0;
    let clear = 0;
    let blue = 0;
    for (let i = 0; i < d.length; i += 4) {
      const diff = Math.abs(d[i] - bg[0]) + Math.abs(d[i + 1] - bg[1]) + Math.abs(d[i + 2] - bg[2]);
      if (diff <= 12) continue;
      drawn++;
      if (diff > 90) clear++;
      if (d[i + 2] > 120 && d[i + 2] - d[i] > 70 && d[i + 1] > d[i] + 20 && d[i + 2] > d[i + 1] + 30) blue++;
      if (drawn % 97 === 0) at.push((i / 4) % c.width, Math.floor(i / 4 / c.width));
    }
    return { drawn, clear, blue, at, bg };
  },
  /** A box piece from (x, y, z) of width w (x), depth d (z) and height h (y): 24 corners with face normals. */
  box(x, y, z, w, d, h) {
    const pos = [];
    const nor = [];
    const idx = [];
    for (const [a, b, c] of [[0, 1, 0], [0, -1, 0], [1, 0, 0], [-1, 0, 0], [0, 0, 1], [0, 0, -1]]) {
      const base = pos.length / 3;
      for (const [s, t] of [[-1, -1], [1, -1], [1, 1], [-1, 1]]) {
        const v = a ? [a, s, t] : b ? [s, b, t] : [s, t, c];
        pos.push(x + ((v[0] + 1) / 2) * w, y + ((v[1] + 1) / 2) * h, z + ((v[2] + 1) / 2) * d);
        nor.push(a, b, c);
      }
      idx.push(base, base + 1, base + 2, base, base + 2, base + 3);
    }
    return { pos: new Float32Array(pos), nor: new Float32Array(nor), idx: new Uint32Array(idx) };
  },
  /**
   * A view of its own from the module at `url`, 600 × 400 px at the window's top left, its picks
   * pushed into `picks`; `frame()` waits until two frames have been drawn.
   */
  async view(url) {
    const { createViewer } = await import(url);
    const host = document.createElement('div');
    host.style.cssText = 'position:fixed;left:0;top:0;width:600px;height:400px;z-index:99';
    document.body.append(host);
    const picks = [];
    const v = await createViewer(host, { onPick: (id) => picks.push(id) });
    const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    return { v, host, picks, frame };
  },
  /** A press on a pixel of the canvas (by default the page's 3-D view) and the release `moved` pixels to the right. */
  click(x, y, src = this.canvas(), moved = 0) {
    const r = src.getBoundingClientRect();
    const o = { clientX: r.left + (x * r.width) / src.width, clientY: r.top + (y * r.height) / src.height, bubbles: true, pointerId: 1, isPrimary: true, button: 0 };
    src.dispatchEvent(new PointerEvent('pointerdown', { ...o, buttons: 1 }));
    src.dispatchEvent(new PointerEvent('pointerup', { ...o, clientX: o.clientX + moved, buttons: 0 }));
  },
};
