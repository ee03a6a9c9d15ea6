# matplotlib_plot.eps: /usr/bin/python3 plot.py (matplotlib 3.6.3)
import matplotlib
matplotlib.use("ps")
import matplotlib.pyplot as plt
fig, ax = plt.subplots(figsize=(3, 2))
ax.plot([0, 1, 2, 3], [0, 1, 0.5, 2], color="tab:red")
ax.fill_between([0, 1, 2, 3], [0, 0.5, 0.2, 1], color="tab:blue", alpha=1.0)
ax.add_patch(plt.Circle((2.5, 0.5), 0.3, color="green"))
fig.savefig("matplotlib_plot.eps")
