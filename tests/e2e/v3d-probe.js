// Probes of the BIM module's 3-D canvas, run inside the page by the browser tests and by the window
// test under Xvfb: the canvas's pixels against its background, and a click on one of its pixels.
window.__v3d = {
  canvas: () => document.querySelector('#bimHost canvas[aria-label="Tampilan 3D model"]'),
  /**
   * Pixels that differ from the background (the colour in the canvas's corner): slightly (`drawn`)
   * and clearly (`clear`); those in the selection's blue; `at`: x, y of every 97th drawn pixel.
   */
  pixels() {
    const src = this.canvas();
    if (!src || !src.width) return { drawn: 0, clear: 0, blue: 0, at: [] };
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
    return { drawn, clear, blue, at };
  },
  /** A press and a release on the same canvas pixel, as a click of the mouse. */
  click(x, y) {
    const src = this.canvas();
    const r = src.getBoundingClientRect();
    const o = { clientX: r.left + (x * r.width) / src.width, clientY: r.top + (y * r.height) / src.height, bubbles: true, pointerId: 1, isPrimary: true, button: 0 };
    src.dispatchEvent(new PointerEvent('pointerdown', { ...o, buttons: 1 }));
    src.dispatchEvent(new PointerEvent('pointerup', { ...o, buttons: 0 }));
  },
};
