# Scripted play of the daily spin. Each script plays a fresh player; its screenshots stay in the build
# folder under spin/.

puffworks_fresh_player_scripts(spin_)
