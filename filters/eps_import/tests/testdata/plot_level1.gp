set terminal postscript eps level1 size 1.5,1 font "Helvetica,10"
set output "gnuplot_level1.eps"
plot sin(x)
