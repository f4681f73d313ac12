/* The FreeType modules the game's fonts need: TrueType outlines and collections (sfnt, truetype,
   psnames for glyph names), the auto-hinter for light hinting, and the anti-aliasing rasteriser. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
